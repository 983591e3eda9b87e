#tag Class
Protected Class Invoice
	#tag Method, Flags = &h0
		Sub AddLine(line As InvoiceLine)
		  mLines.Add(line)
		  RaiseEvent Changed
		End Sub
	#tag EndMethod

	#tag Method, Flags = &h0
		Sub Constructor(customerName As String)
		  Self.Customer = customerName
		  Number = NextNumber
		  NextNumber = NextNumber + 1
		End Sub
	#tag EndMethod

	#tag Method, Flags = &h0
		Function LineAt(index As Integer) As InvoiceLine
		  Return mLines(index)
		End Function
	#tag EndMethod

	#tag Method, Flags = &h0
		Function LineCount() As Integer
		  Return mLines.Count
		End Function
	#tag EndMethod

	#tag Method, Flags = &h21
		Private Function RoundToCents(amount As Currency) As Currency
		  Return Round(amount * 100) / 100
		End Function
	#tag EndMethod

	#tag Method, Flags = &h21
		Private Sub SortLinesByAmount()
		  Var amounts() As Currency
		  For Each line As InvoiceLine In mLines
		    amounts.Add(line.Amount)
		  Next
		  amounts.SortWith(mLines)
		End Sub
	#tag EndMethod

	#tag Method, Flags = &h0, CompatibilityFlags = (TargetDesktop and (Target32Bit or Target64Bit))
		Shared Function Sample() As Invoice
		  Var result As New Invoice("Northwind Traders")
		  result.AddLine(New InvoiceLine("Design review", 2, 120.0))
		  result.AddLine(New InvoiceLine("Travel", 1, 45.5))
		  Return result
		End Function
	#tag EndMethod


	#tag Hook, Flags = &h0
		Event Changed()
	#tag EndHook


	#tag Note, Name = Rounding
		Totals are rounded to whole cents once, after summing, so that they match the printed invoice.
	#tag EndNote


	#tag ComputedProperty, Flags = &h0
		#tag Getter
			Get
			  Var sum As Currency
			  For Each line As InvoiceLine In mLines
			    sum = sum + line.Amount
			  Next
			  Return RoundToCents(sum)
			End Get
		#tag EndGetter
		Total As Currency
	#tag EndComputedProperty

	#tag Property, Flags = &h0
		Customer As String
	#tag EndProperty

	#tag Property, Flags = &h21
		Private mLines() As InvoiceLine
	#tag EndProperty

	#tag Property, Flags = &h21
		Private mPaidOn As DateTime
	#tag EndProperty

	#tag Property, Flags = &h21
		Private Shared NextNumber As Integer = 1
	#tag EndProperty

	#tag Property, Flags = &h0, Description = 546865206E756D626572207072696E746564206F6E2074686520696E766F696365
		Number As Integer
	#tag EndProperty


	#tag ViewBehavior
		#tag ViewProperty
			Name="Name"
			Visible=true
			Group="ID"
			InitialValue=""
			Type="String"
			EditorType=""
		#tag EndViewProperty
		#tag ViewProperty
			Name="Customer"
			Visible=false
			Group="Behavior"
			InitialValue=""
			Type="String"
			EditorType="MultiLineEditor"
		#tag EndViewProperty
		#tag ViewProperty
			Name="Number"
			Visible=false
			Group="Behavior"
			InitialValue=""
			Type="Integer"
			EditorType=""
		#tag EndViewProperty
	#tag EndViewBehavior
End Class
#tag EndClass
