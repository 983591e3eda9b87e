#tag Class
Protected Class InvoiceLine
	#tag Method, Flags = &h0
		Sub Constructor(text As String, count As Integer, price As Currency)
		  Description = text
		  Quantity = count
		  UnitPrice = price
		End Sub
	#tag EndMethod

	#tag Method, Flags = &h21
		Private Function IsFree() As Boolean
		  Return UnitPrice = 0
		End Function
	#tag EndMethod


	#tag ComputedProperty, Flags = &h0
		#tag Getter
			Get
			  Return UnitPrice * Quantity
			End Get
		#tag EndGetter
		Amount As Currency
	#tag EndComputedProperty

	#tag Property, Flags = &h0
		Description As String
	#tag EndProperty

	#tag Property, Flags = &h0
		Notes As String
	#tag EndProperty

	#tag Property, Flags = &h0
		Quantity As Integer = 1
	#tag EndProperty

	#tag Property, Flags = &h0
		UnitPrice As Currency
	#tag EndProperty


	#tag ViewBehavior
		#tag ViewProperty
			Name="Description"
			Visible=false
			Group="Behavior"
			InitialValue=""
			Type="String"
			EditorType="MultiLineEditor"
		#tag EndViewProperty
		#tag ViewProperty
			Name="Notes"
			Visible=false
			Group="Behavior"
			InitialValue=""
			Type="String"
			EditorType="MultiLineEditor"
		#tag EndViewProperty
		#tag ViewProperty
			Name="Quantity"
			Visible=false
			Group="Behavior"
			InitialValue="1"
			Type="Integer"
			EditorType=""
		#tag EndViewProperty
	#tag EndViewBehavior
End Class
#tag EndClass
